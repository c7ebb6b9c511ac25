import { useState } from 'react';
import { BrowserRouter, Navigate, Route, Routes } from 'react-router';
import Dashboard from '../dashboard/Dashboard';
import ErrorBoundary from './ErrorBoundary';
import Layout from './Layout';
import { ToastContainer, lazyWithRetry } from '../kit';
import { replaceHostPageAddress } from './startAddress';

// The dashboard is the first screen of every start and comes with the main
// script; every other screen is fetched when it is first shown, so the start
// neither fetches nor evaluates them.
const DocumentsPage = lazyWithRetry(() => import('../documents/DocumentsPage'));
const ContactsPage = lazyWithRetry(() => import('../contacts/ContactsPage'));
const ItemsPage = lazyWithRetry(() => import('../items/ItemsPage'));
const ExpensesPage = lazyWithRetry(() => import('../expenses/ExpensesPage'));
const TemplatesPage = lazyWithRetry(() => import('../templates/TemplatesPage'));
const CommunicationsPage = lazyWithRetry(() => import('../messages/CommunicationsPage'));
const EmailTemplatesPage = lazyWithRetry(() => import('../messages/EmailTemplatesPage'));
const EmailTemplateEditPage = lazyWithRetry(() => import('../messages/EmailTemplateEditPage'));
const ImportWizardPage = lazyWithRetry(() => import('../import/ImportWizardPage'));
const SettingsPage = lazyWithRetry(() => import('../settings/SettingsPage'));

/**
 * The application frame: navigation over the page's address, one error
 * boundary around every screen (the sidebar included), and the toast host
 * outside it so toasts keep showing while the error card is up.
 */
export default function App() {
  // Before the router reads the address.
  useState(replaceHostPageAddress);
  return (
    <BrowserRouter>
      <div className="app-frame">
        <ErrorBoundary>
          {/* Paths match one row exactly, letter case included; anything else goes to "/". */}
          <Routes>
            <Route element={<Layout />}>
              <Route caseSensitive path="/" element={<Dashboard />} />
              <Route caseSensitive path="/documents" element={<DocumentsPage />} />
              <Route caseSensitive path="/invoices" element={<DocumentsPage />} />
              <Route caseSensitive path="/invoices/:id" element={<DocumentsPage />} />
              <Route caseSensitive path="/quotes" element={<DocumentsPage />} />
              <Route caseSensitive path="/quotes/:id" element={<DocumentsPage />} />
              <Route caseSensitive path="/contacts" element={<ContactsPage type="client" />} />
              <Route caseSensitive path="/suppliers" element={<ContactsPage type="supplier" />} />
              <Route caseSensitive path="/expenses" element={<ExpensesPage />} />
              <Route caseSensitive path="/templates" element={<TemplatesPage />} />
              <Route caseSensitive path="/items" element={<ItemsPage />} />
              <Route caseSensitive path="/inbox" element={<CommunicationsPage />} />
              <Route caseSensitive path="/settings" element={<SettingsPage />} />
              <Route caseSensitive path="/settings/email-templates" element={<EmailTemplatesPage />} />
              <Route caseSensitive path="/settings/email-templates/:id" element={<EmailTemplateEditPage />} />
              <Route caseSensitive path="/import" element={<ImportWizardPage />} />
              <Route path="*" element={<Navigate to="/" replace />} />
            </Route>
          </Routes>
        </ErrorBoundary>
        <ToastContainer />
      </div>
    </BrowserRouter>
  );
}
